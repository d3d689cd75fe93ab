#include "shell/NewVersionAvailablePopup.h"

#include "frame/LinkOpener.h"
#include "frame/Services.h"

void NewVersionAvailablePopup::OpenStore() { services().links.Open(StorePageLink); }
