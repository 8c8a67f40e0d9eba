#pragma once

#include <QString>

// The two-language fixture manual (English and French sources, table of
// contents, keys files, project template, header images), copied into a
// folder where the compile command may write its "tmp/" and "generated/".
namespace ManualFixture {

// Copies the fixture into folder (which becomes the documentation source
// folder) and creates its "generated/" folder. False when a copy fails.
bool copyTo(const QString &folder);

} // namespace ManualFixture
