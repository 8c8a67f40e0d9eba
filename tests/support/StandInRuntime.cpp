#include "StandInRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

namespace StandInRuntime {

QString recorderScript()
{
    return QStringLiteral(R"JS(
var pvCalls = [];
(function (g) {
  function recorder(name, result) {
    g[name] = function () {
      pvCalls.push([name].concat(Array.prototype.slice.call(arguments)));
      return result;
    };
  }
  var plain = ['QV_onload_PV', 'PV_loadMessages', 'PV_loadPhotoAlbums', 'PV_loadMarket',
    'PV_refreshBlogs', 'PV_declareSearchIndex', 'QV_checkPagePassword', 'QV_submitPagePassword',
    'QV_keypressPagePassword', 'PV_canvas', 'PV_bg', 'PV_img', 'PV_over_img', 'PV_over_img_html',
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
    const QString base = QDir(root).filePath(QStringLiteral("resources_project/file_resources/"));
    const QByteArray script = recorderScript().toUtf8();
    const struct { const char *path; QByteArray bytes; } files[] = {
        {"flash/swf/tmsrl_tamsorel@1.swf", QByteArray("FWS\x08\x15\x00\x00\x00", 8)},
        {"flash/video/tmsrl_resources@1.swf", QByteArray("FWS\x08\x15\x00\x00\x00", 8)},
        {"common/css/quorvel@1.css", "body{}\n"},
        {"common/png/quorvel@1.png", "png"},
        {"common/js/quorvel@1.js", script},
        {"bloglike/php/tamblog@1.php", "<?php\n"},
        {"lite/swfobject/pv_swfobject@1.js", "// swfobject\n"},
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
    return root;
}

} // namespace StandInRuntime
