/*
 * Passes a component's property change to its owning object's MarkChanged.
 */
#include "frame/ViewComponent.h"

#include "frame/GameObject.h"

void ViewComponent::Changed(ViewProp prop) { owner_.MarkChanged(prop); }
