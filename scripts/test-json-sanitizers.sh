#!/usr/bin/env bash
# Builds the JSON reader's tests alone with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them.
exec bash "$(dirname "$0")/sanitizer-tests.sh" tests/imports/sanitizers json-sanitizers json_sanitizer_test
