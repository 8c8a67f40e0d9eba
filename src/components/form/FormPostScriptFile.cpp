#include "components/form/FormPostScriptFile.h"

#include "components/form/FormMailScript.h"
#include "components/form/TmsrlDataForm.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/PublishedLanguage.h"

#include <QIODevice>

FormPostScriptFile::FormPostScriptFile()
{
    // 4: the script reads its recipients from the site's private folder;
    // scripts of an earlier version are written and published again.
    setVersion(4);
    setFileName(QStringLiteral("tmsrl_form_post.php"));
}

void FormPostScriptFile::writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner)
{
    const auto *form = dynamic_cast<const TmsrlDataForm *>(owner);
    if (!form)
        return;
    file.write(formMailScriptText(*form, PublishedLanguage::ofComponent(*form, stream),
                                  stream && stream->isPasswordProtected())
                   .toUtf8());
}
