// Precompiled for the test programs and fuzz targets of the program's
// windows, whose sources all include Qt: the common header and Qt Widgets.
#pragma once
#include "test_pch.h"

#include <QtPrintSupport>
#include <QtWidgets>
