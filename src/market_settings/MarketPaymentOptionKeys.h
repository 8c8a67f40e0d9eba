#pragma once

#include <QMap>
#include <QVariant>

// The payment options the shop dialogs pass around: key to value.
using MarketOptionsMap = QMap<int, QVariant>;

namespace MarketPaymentKeys {
enum : int {
    SellerAddress = 0,
    BankAccount = 1,
    PaypalEmail = 2,
    NativePaypalCart = 3,
    BankScript = 4,
    BankScriptFiles = 5
};
}

namespace MarketPaymentFormKeys {
enum : int { Script = 0, Files = 1 };
}

// Payment type codes: also the page of the payment options dialog.
namespace MarketPaymentType {
enum : int { Check = 0, Wire = 1, Paypal = 2, Custom = 3 };
}
