#!/usr/bin/env bash
# Builds the readers of lists (a workbook, a .csv file) and their
# damaged-file tests alone with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them.
exec bash "$(dirname "$0")/sanitizer-tests.sh" tests/platform/sanitizers reader-sanitizers reader_sanitizer_test
