#include "shell/iOSSpecific.h"

#include "frame/GameObject.h"

void iOSSpecific::Start() { gameObject().SetActive(false); }
