/*
 * Passes the player's answer to the wallet, which holds the pending payment.
 */
#include "wallet/GemConfirm.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Text.h"
#include "wallet/FinanceMgr.h"

void GemConfirm::Init(int amount) {
    ConfirmAmountText->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(amount)));
}

void GemConfirm::Confirm() {
    FinanceMgr::Instance().ConfirmPressed();
    // ConfirmPressed returns early when no payment is pending, so the popup must also be closed
    // here.
    Close();
}

void GemConfirm::Cancel() {
    FinanceMgr::Instance().CloseConfirm();
    Close();
}

void GemConfirm::Close() { scene().Destroy(gameObject()); }
