/*
 * Closing destroys the popup's own object through its scene.
 */
#include "inventory/DisplayWarning.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

void DisplayWarning::Close() { scene().Destroy(gameObject()); }
