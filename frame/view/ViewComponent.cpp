/*
 * Passes a component's change flag on to its owning object.
 */
#include "frame/view/ViewComponent.h"

#include "frame/core/GameObject.h"

void ViewComponent::Changed(ViewProp prop) { owner_.MarkChanged(prop); }
