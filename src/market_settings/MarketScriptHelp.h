#pragma once

#include "model/link/HyperLink.h"

#include <QList>
#include <QString>
#include <QStringList>

// The help texts of the bank script and payment form script editors: the
// attached files as ready-made lines, then the PHP variables the shop's
// generated scripts provide. Built from the attachments being edited.
namespace MarketScriptHelp {

// "tamsorel_files/<target>" for each defined link, in order.
QStringList attachmentPaths(const QList<HyperLink> &links);
QString bankScriptHelp(const QList<HyperLink> &links);
// imageFormats: lower-case suffixes of the images the program reads.
QString paymentFormHelp(const QList<HyperLink> &links, const QStringList &imageFormats);

} // namespace MarketScriptHelp
