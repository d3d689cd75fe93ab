/*
 * Closing destroys the whole popup object, not just this behaviour.
 */
#include "wallet/OutOfGemsPopup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

void OutOfGemsPopup::Close() { scene().Destroy(gameObject()); }
