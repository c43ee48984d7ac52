#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display inside a private D-Bus session.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" dbus-run-session -- "$@"
