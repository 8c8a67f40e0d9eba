#pragma once

class QMimeData;
class WysiwygComponentData;

// Whether MIME data carries copied canvas components; false for null.
bool mimeDataHasComponents(const QMimeData *data);

// Order in which pasted components are re-created (back to front): true only
// when both are given and a lies below b.
bool componentDataLessByZ(const WysiwygComponentData *a, const WysiwygComponentData *b);
