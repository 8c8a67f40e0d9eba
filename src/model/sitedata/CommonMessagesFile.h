#pragma once

// Earlier name of WebCommonMessages.
#include "model/sitedata/WebCommonMessages.h"

using CommonMessagesFile = WebCommonMessages;
