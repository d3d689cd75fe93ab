/*
 * Hands the stored page address to the platform's link opening service.
 */
#include "shell/NewVersionAvailablePopup.h"

#include "frame/services/LinkOpener.h"
#include "frame/services/Services.h"

void NewVersionAvailablePopup::OpenStore() { services().links.Open(StorePageLink); }
