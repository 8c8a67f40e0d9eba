// A picture pasted or dropped on an empty spot of the canvas becomes an image
// component showing it at the size the canvas chose, its proportions kept
// from the picture's own size.
#include "components/image/TmsrlDataImage.h"
#include "project/virtualdir/InfoInsertion.h"
#include "wysiwyg/pageview/PastedComponents.h"

#include <memory>

namespace {

const bool imagePasteMakerInstalled = [] {
    PastedComponents::setImageMaker([](const InfoInsertion &image, const QSize &shown) {
        auto data = std::make_unique<TmsrlDataImage>();
        data->roll_over.setImage(image.fileName);
        data->roll_over.setSize(shown);
        data->geometry().size = shown;
        if (image.size.width() > 0 && image.size.height() > 0)
            data->geometry().size_kp_ratio = image.size;
        data->geometry().kp_ratio = true;
        return std::unique_ptr<TmsrlDataGeneric>(std::move(data));
    });
    return true;
}();

} // namespace
