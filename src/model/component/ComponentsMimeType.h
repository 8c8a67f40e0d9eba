#pragma once

#include <QString>

// The clipboard format of copied canvas components.
QString componentsMimeType();
