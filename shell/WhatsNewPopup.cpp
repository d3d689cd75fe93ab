#include "shell/WhatsNewPopup.h"

#include "frame/GameObject.h"
#include "frame/Scene.h"

void WhatsNewPopup::Close() { scene().Destroy(gameObject()); }
