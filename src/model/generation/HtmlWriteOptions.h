#pragma once

// Earlier name of ImageBuildOptions, kept for the writers that use it.
#include "model/generation/ImageBuildOptions.h"

using HtmlWriteOptions = ImageBuildOptions;
