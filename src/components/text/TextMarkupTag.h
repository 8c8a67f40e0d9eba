#pragma once

#include <QString>

// The root tags of the text component's markup. "<tmsrl_text_02>" opens every
// text in the current format; "<tmsrl_text_01>" opened texts of the previous
// format, whose sizes were already in points.
QString currentTextMarkupTag();
QString previousTextMarkupTag();
