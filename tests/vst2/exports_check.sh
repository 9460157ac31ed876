#!/usr/bin/env bash
# The module exports its entry point and nothing else: no JUCE symbol a host or another module could
# bind to, and no second entry ("main") that would hand out JUCE's effect record without our answers.
set -euo pipefail
exported=$(nm -D --defined-only "$1" | awk '{ print $3 }')
echo "$exported"
[ "$exported" = "VSTPluginMain" ]
