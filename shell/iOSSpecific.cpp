/*
 * Start deactivates the object that carries this behaviour.
 */
#include "shell/iOSSpecific.h"

#include "frame/core/GameObject.h"

void iOSSpecific::Start() { gameObject().SetActive(false); }
