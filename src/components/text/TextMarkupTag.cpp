/*
 * Supplies the literal root tags that tell the text formats apart.
 */
#include "components/text/TextMarkupTag.h"

QString currentTextMarkupTag()
{
    return QStringLiteral("<tmsrl_text_02>");
}

QString previousTextMarkupTag()
{
    return QStringLiteral("<tmsrl_text_01>");
}
