// Precompiled for every services test and the test support: the services'
// headers and GoogleTest, which every test file includes.
#pragma once
#include <gtest/gtest.h>
#include <QtCore/QTemporaryDir>
#include <random>
#include "pch_core.h"
