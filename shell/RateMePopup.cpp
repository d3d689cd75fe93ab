#include "shell/RateMePopup.h"

#include "frame/GameObject.h"
#include "frame/LinkOpener.h"
#include "frame/Scene.h"
#include "frame/Services.h"

void RateMePopup::RateMe() {
    services().links.Open(StorePageLink);
    Close();
}

void RateMePopup::Close() { scene().Destroy(gameObject()); }
