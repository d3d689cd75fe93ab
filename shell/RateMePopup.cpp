/*
 * Hands the authored store link to the link opener, then destroys the popup without looking at a
 * result.
 */
#include "shell/RateMePopup.h"

#include "frame/core/GameObject.h"
#include "frame/services/LinkOpener.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"

void RateMePopup::RateMe() {
    services().links.Open(StorePageLink);
    Close();
}

void RateMePopup::Close() { scene().Destroy(gameObject()); }
