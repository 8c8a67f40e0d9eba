#pragma once

#include <functional>

class HyperLink;
class QWidget;

// How the shop dialogs edit a link (the conditions of sale, attached files):
// in the canvas's link dialog, unless a test installs an editor of its own.
//
// Allowed types are the link dialog's bits: 0x01 file, 0x02 e-mail, 0x04 page,
// 0x08 web address, 0x10 no "No link" choice, 0x20 page-link options.
namespace MarketLinkEditing {

// Edits the link in place; true when the user accepted.
using Editor = std::function<bool(QWidget *parent, HyperLink &link, int allowedTypes)>;

void setEditor(Editor editor);
bool edit(QWidget *parent, HyperLink &link, int allowedTypes);

} // namespace MarketLinkEditing
