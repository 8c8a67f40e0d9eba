#pragma once

class QValidator;

// Shared validators, made once per process with the application as parent.
// Callers never delete them.
QValidator *emailValidator();
QValidator *nonBlankValidator();
