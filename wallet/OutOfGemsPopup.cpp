#include "wallet/OutOfGemsPopup.h"

#include "frame/GameObject.h"
#include "frame/Scene.h"

void OutOfGemsPopup::Close() { scene().Destroy(gameObject()); }
