/*
 * Builds a small tree of placeholder runtime files and print-form templates under a folder chosen
 * by the caller. create() takes the JavaScript from recorderScript(), writes it under several
 * names beside the fixed placeholder texts, and sends every file through put(). Nothing is kept
 * between calls, so a test can get the script alone or the whole tree.
 */
#include "StandInRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates the parent folders first, since QFile does not create them itself. Opening for writing
// only empties an existing file, so calling create() again on the same root replaces the earlier
// contents.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

namespace StandInRuntime {

// Each recorder notes its name followed by its arguments, then returns a fixed result: PV_img('a',
// 3) adds ['PV_img', 'a', 3] to pvCalls and returns true.
QString recorderScript()
{
    // The error listener is registered for the capture phase because a resource's load error does
    // not bubble up to the window. The two body attributes are set in the load event, so calls
    // made later are in pvCalls but not in the count on the body. Without a window object the
    // functions go on "this", and the listeners are skipped when it has no addEventListener.
    // Running the script again in the same page starts both lists afresh.
    return QStringLiteral(R"JS(
var pvCalls = [];
var pvErrors = [];
(function (g) {
  // Script errors and resources that fail to load, shown on the body once
  // the page has loaded, for a browser run to read from the DOM.
  if (g.addEventListener) {
    g.addEventListener('error', function (e) {
      var t = e.target;
      pvErrors.push(t && t !== g ? 'resource ' + (t.src || t.href) : String(e.message));
    }, true);
    g.addEventListener('load', function () {
      document.body.setAttribute('data-pv-errors', JSON.stringify(pvErrors));
      document.body.setAttribute('data-pv-calls', String(pvCalls.length));
    });
  }
  function recorder(name, result) {
    g[name] = function () {
      pvCalls.push([name].concat(Array.prototype.slice.call(arguments)));
      return result;
    };
  }
  var plain = ['QV_onload_PV', 'PV_loadMessages', 'PV_loadPhotoAlbums', 'PV_loadMarket',
    'PV_refreshBlogs', 'PV_declareSearchIndex', 'PV_openSealedPage', 'PV_submitSealedPage',
    'PV_canvas', 'PV_bg', 'PV_img', 'PV_over_img', 'PV_over_img_html',
    'PV_div_offset', 'PV_but', 'PV_but_over', 'PV_but_out', 'PV_declare_menu',
    'PV_button_market_declare', 'qv_onresize', 'qv_onscroll', 'QV_blockRightClick',
    'redirectWhenFlashPlayerNoAvailable', 'getElementByKey', 'BrowserDetect_browser',
    'PV_ondblclick', 'PV_onkeydown', 'PV_onkeypress', 'qv_ondblclick', 'qv_onkeydown',
    'qv_onkeypress'];
  for (var i = 0; i < plain.length; ++i) recorder(plain[i], true);
  recorder('isMobileWithoutFlash', true);
  recorder('flashPlayerIsAvailable', false);
  recorder('isMSIE', false);
  recorder('isMSIE8', false);
  g.urlSuffixe = function (n) { pvCalls.push(['urlSuffixe', n]); return ''; };
  g.Translator = { m_lang: '', m_lang_for_filename: '' };
  g.SWFObject = function () { this.addVariable = function () {}; this.addParam = function () {};
    this.write = function () {}; };
})(typeof window !== 'undefined' ? window : this);
)JS");
}

QString create(const QString &root)
{
    // The trailing slash matters, as the relative paths below are appended to this string
    // directly.
    const QString base = QDir(root).filePath(QStringLiteral("resources_project/file_resources/"));
    // The same bytes serve three of the files below, so a page that loads one of them gets the
    // recorders.
    const QByteArray script = recorderScript().toUtf8();
    // The two SWF entries give their length, 8, because their bytes include zeros: without it
    // QByteArray would stop at the first zero and keep only 5 bytes. A new entry needs its "@1"
    // before the extension, like the others.
    const struct { const char *path; QByteArray bytes; } files[] = {
        {"flash/swf/tmsrl_tamsorel@1.swf", QByteArray("FWS\x08\x15\x00\x00\x00", 8)},
        {"flash/video/tmsrl_resources@1.swf", QByteArray("FWS\x08\x15\x00\x00\x00", 8)},
        {"common/css/quorvel@1.css", "body{}\n"},
        {"common/png/quorvel@1.png", "png"},
        {"common/js/quorvel@1.js", script},
        {"bloglike/php/tamblog@1.php", "<?php\n"},
        {"lite/swfobject/pv_swfobject@1.js", "// swfobject\n"},
        {"lite/pageseal/pv_page_seal@1.js", script},
        {"lite/pageseal/pv_page_cipher@1.js", "// page cipher\n"},
        {"lite/core/quorvel_m@1.js", script},
        {"lite/excanvas/excanvas@1.js", "// excanvas\n"},
        {"lite/photo_album/pv_photo_album@1.js", "// album\n"},
        {"lite/blog/pv_blog@1.js", "// blog\n"},
        {"lite/search/pv_search@1.js", "// search\n"},
        {"images/loading/pv_loading@1.gif", "GIF89a"},
        {"lite/md5/pv_md5@1.js", "// md5\n"},
        {"lite/dynmenu/pv_dynmenu@1.js", "// menu\n"},
        {"lite/blog/php/pv_dyn_blog@1.php", "<?php\n"},
        {"lite/emarket/pv_emarket@1.js", "// shop\n"},
        {"lite/emarket/dialog/pv_dlg_emarket@1.js", "// shop dialog\n"},
        {"tamsorel_private/php/connexion.inc@1.php", "<?php $id='';\n"},
        {"tamsorel_private/php/_@1.htaccess", "deny from all\n"},
    };
    for (const auto &file : files)
        put(base + QString::fromLatin1(file.path), file.bytes);

    // The print form's templates: every PHP variable the form echoes.
    const QString forms = QDir(root).filePath(QStringLiteral("resources_project/market_print_form/"));
    // The names that start with two dollar signs are written as they stand, for later replacement;
    // the assignments give the PHP variables a value even when nothing is filled in.
    put(forms + QStringLiteral("tmsrl_market_print_form.php"),
        "<?php\n"
        "$paypal='$$PV_PAYPAL_EMAIL'; $notify='$$TMSRL_MARKET_EMAIL';\n"
        "$MAIN_TITLE='Order'; $PREFIXE_ORDER='N'; $ID_ORDER=''; $CARD_TITLE=''; $LABEL_TYPE_PAYMENT='';\n"
        "$TYPE_PAYMENT=''; $MESSAGE_CHECK=''; $MESSAGE_WIRE=''; $LABEL_PRINT=''; $card_html='';\n"
        "$seller_address=''; $bank_account_informations=''; $MARKET_BUYER_INFO_SHIPPING='';\n"
        "$MARKET_BUYER_INFO_BILLING='';\n"
        "?>\n<html><body>$$TMSRL_MARKET_INCLUDE_FORM_GLOBAL</body></html>\n");
    // MARKET_CARD, MARKET_SELLER_INFO, MARKET_BANK_INFO and MARKET_CUSTOM_BUTTON_CODE have no PHP
    // variable of the same name in the script above, unlike the other markers here.
    put(forms + QStringLiteral("templates/market_global_form.html"),
        "<h1>$$MAIN_TITLE</h1><p>$$PREFIXE_ORDER $$ID_ORDER</p><div>$$MARKET_CARD</div>"
        "<p>$$LABEL_TYPE_PAYMENT $$TYPE_PAYMENT $$MESSAGE_CHECK $$MESSAGE_WIRE</p>"
        "<p>$$MARKET_SELLER_INFO $$MARKET_BANK_INFO</p><p>$$MARKET_BUYER_INFO_SHIPPING "
        "$$MARKET_BUYER_INFO_BILLING</p><p>$$CARD_TITLE $$LABEL_PRINT</p>$$MARKET_CUSTOM_BUTTON_CODE\n");
    return root;
}

} // namespace StandInRuntime
