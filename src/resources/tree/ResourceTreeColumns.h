#pragma once

class QTreeWidget;

// The four header labels of the files and images trees: name, size,
// modification date, file name on disk.
void setResourceTreeHeaderLabels(QTreeWidget *tree);
