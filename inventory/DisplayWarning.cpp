#include "inventory/DisplayWarning.h"

#include "frame/GameObject.h"
#include "frame/Scene.h"

void DisplayWarning::Close() { scene().Destroy(gameObject()); }
