// Precompiled for every screens test: the screens' headers, Qt's test
// library (key events) and GoogleTest.
#pragma once
#include <gtest/gtest.h>
#include <QtTest/QTest>
#include "pch_widgets.h"
