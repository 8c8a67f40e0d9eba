#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class TmsrlDataGeneric;
struct InfoInsertion;

// How the page canvas turns what the user pastes or drops into a component:
// plain text becomes a text component, a single imported picture an image
// component. The canvas does not know those kinds; each kind installs its
// maker here when its library loads (a static registrar beside its class
// registration is enough), and the canvas asks for one when a paste needs it.
//
// The canvas sets the geometry of what it gets (position, size, stacking,
// keep-ratio): a maker fills in only what belongs to its kind.
//
//   // in the text kind's library
//   static const bool installed = [] {
//       PastedComponents::setTextMaker([](const QString &language, const QString &html) {
//           auto data = std::make_unique<TmsrlDataText>();
//           data->languageData(language, true)->setText(html);
//           return std::unique_ptr<TmsrlDataGeneric>(std::move(data));
//       });
//       return true;
//   }();
//
// Without a maker the paste makes no component (logged).
class PastedComponents
{
public:
    // html: the pasted text already turned into mark-up, to be stored as the
    // text of the per-language entry of languageCode (created when missing;
    // an empty code is the entry of a single-language page).
    using TextMaker =
        std::function<std::unique_ptr<TmsrlDataGeneric>(const QString &languageCode, const QString &html)>;
    // image: the picture just imported into the site's images folder (its
    // fileName is the reference, its size the pixel size); shownSize: the
    // size the component gets, to which the kind sizes its picture.
    using ImageMaker =
        std::function<std::unique_ptr<TmsrlDataGeneric>(const InfoInsertion &image, const QSize &shownSize)>;

    static void setTextMaker(TextMaker maker);
    static void setImageMaker(ImageMaker maker);
    static bool hasTextMaker();
    static bool hasImageMaker();

    // Null when no maker is installed or the maker made nothing.
    static std::unique_ptr<TmsrlDataGeneric> makeText(const QString &languageCode, const QString &html);
    static std::unique_ptr<TmsrlDataGeneric> makeImage(const InfoInsertion &image, const QSize &shownSize);
};
