#pragma once

#include <QString>
#include <QStringList>

// Runs Qt's help generator for the manual compiler: the program is started
// with an argument list (paths with blanks stay whole) in a working folder,
// and given 30 s to start and 30 s to finish. The run blocks the caller; the
// compile command is an authoring tool and accepts that.
namespace ManualTool {

enum Result { Succeeded, NotStarted, NotFinished, Failed };

Result run(const QString &program, const QStringList &arguments, const QString &workingFolder);

// The help generator for a documentation source folder: its "bin/qhelpgenerator"
// when that file exists, else the one installed with Qt.
QString generatorFor(const QString &documentationSourceFolder);

} // namespace ManualTool
