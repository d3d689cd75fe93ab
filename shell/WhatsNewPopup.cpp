/*
 * Closing destroys the object the popup sits on.
 */
#include "shell/WhatsNewPopup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

void WhatsNewPopup::Close() { scene().Destroy(gameObject()); }
