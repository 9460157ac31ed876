#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks what a Linux host finds there: the VST3
# bundle complete and loadable from its new place, the VST2 module, and nothing else (no AAX module).
# usage: check_install.sh <cmake> <build dir> <VST3 folder> <VST2 folder> <built bundle> <built VST2 module> <tarnquill-host>
set -euo pipefail
cmake=$1 build=$2 vst3_dir=$3 vst2_dir=$4 built_bundle=$5 built_vst2=$6 host=$7

fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder outside the prefix would install into the real system or home folder.
for dir in "$vst3_dir" "$vst2_dir"; do
  case "/$dir/" in //*|*/../*) echo "SKIP: $dir is not inside the install prefix"; exit 77 ;; esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

bundle=$prefix/$vst3_dir/Tarnquill.vst3
vst2=$prefix/$vst2_dir/Tarnquill.so
# A VST3 host on Linux loads <bundle>/Contents/<machine>-linux/<bundle name>.so.
binary=$bundle/Contents/$(uname -m)-linux/Tarnquill.so

# Exactly the bundle's files and the VST2 module, nothing more.
expected=$( (cd "$built_bundle/.." && find Tarnquill.vst3 -type f | sed "s|^|$vst3_dir/|"; echo "$vst2_dir/Tarnquill.so") | sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed") || true)"

[ -f "$binary" ] || fail "the bundle has no binary at ${binary#"$prefix"/}"
diff -r "$built_bundle" "$bundle" > /dev/null || fail "the installed bundle differs from the built one"
cmp -s "$built_vst2" "$vst2" || fail "the installed VST2 module differs from the built one"

exports=$(nm -D --defined-only "$binary" | awk '{ print $NF }')
for symbol in GetPluginFactory ModuleEntry ModuleExit; do
  grep -qx "$symbol" <<< "$exports" || fail "the installed VST3 binary does not export $symbol"
done
nm -D --defined-only "$vst2" | awk '{ print $NF }' | grep -qx VSTPluginMain || fail "the installed VST2 module does not export VSTPluginMain"

# The installed bundle loads and processes on its own, away from the build tree.
"$host" --plugin "$bundle" --out "$work/out.wav" > /dev/null || fail "the host could not run the installed bundle"
[ -s "$work/out.wav" ] || fail "the host wrote no output from the installed bundle"
echo "installed and loaded: $vst3_dir/Tarnquill.vst3, $vst2_dir/Tarnquill.so"
