#pragma once

// A buyer's road through a published shop in headless Chromium (BrowserRun
// steps), from an article in the cart to the shop's print page: the cart
// opened, checkout, the order form filled, the order sent, the print page
// loaded. Shared by the tests that place an order on a site they built.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace ShopCheckout {

// A script that fills the order form for Ann Lee in Paris and chooses the
// payment ("check", "paypal", ...); the country given, else the first one
// offered when none is chosen yet. Terms are accepted where asked.
inline QString fillOrderForm(const QString &payment, const QString &country = QString())
{
    const QString chooseCountry = country.isEmpty()
                                      ? QStringLiteral("if(!c.value&&c.options.length>1)c.value=c.options[1].value;")
                                      : QStringLiteral("c.value='%1';").arg(country);
    return "(function(){var c=document.querySelector('.pv-market-country');"
           "if(c){" + chooseCountry + "c.dispatchEvent(new Event('change',{bubbles:true}));}"
           "function f(n,v){var e=document.querySelector('[name=f_'+n+']');if(e)e.value=v}"
           "f('firstname','Ann');f('lastname','Lee');f('address1','1 Road');f('zip','75001');"
           "f('city','Paris');f('email','ann@example.net');"
           "var t=document.querySelector('.pv-market-terms');if(t)t.checked=true;"
           "document.querySelector('.pv-market-payment[value=" + payment + "]').checked=true;})()";
}

// True once the product view is open with its pictures loaded. A picture
// that arrives later moves the view's buttons down, so a click aimed before
// it arrived lands beside the button it was aimed at.
inline QString productViewSettled()
{
    return QStringLiteral("(function(){var v=document.getElementById('pv-emarket-dialog');"
                          "return !!v&&!!v.querySelector('.pv-market-view-price')&&"
                          "Array.from(v.querySelectorAll('img')).every(function(i){return i.complete})})()");
}

// Appends the six steps from the cart (holding 'cartLines' lines) to the
// loaded print page; 'fill' is a script such as fillOrderForm()'s.
inline void appendCheckout(QJsonArray &steps, const QString &fill, int cartLines = 1)
{
    steps.append(QJsonObject{{"eval", "PV_showMarketCart()"}});
    steps.append(QJsonObject{{"waitFor", QStringLiteral("document.querySelectorAll('.pv-market-line').length===%1").arg(cartLines)},
                             {"timeout", 5000}});
    steps.append(QJsonObject{{"click", ".pv-market-checkout"}});
    steps.append(QJsonObject{{"eval", fill}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-order').click()"}});
    steps.append(QJsonObject{{"waitFor", "location.pathname.indexOf('tmsrl_market_print_form.php')>=0"
                                         "&&document.readyState==='complete'"},
                             {"timeout", 10000}});
}

} // namespace ShopCheckout
