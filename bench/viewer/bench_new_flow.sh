#!/bin/bash
# Times File > New end to end on a taxonomy of real size: a synthetic dump of 2.6 million
# nodes (make-taxdump --zip) served by the local FTP test server, and a 1,000,000-read
# taxon-id list (make-taxids). Prints the first New (download, unpacking, NCBI ontology,
# chart), the second New (chart only) and how long the user-interface thread went without
# running its timer or repainting the progress dialog.
#
#   bash bench/viewer/bench_new_flow.sh [build folder] [work folder]
#
# The work folder keeps the dump and the id list between runs.
set -euo pipefail

repository=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$repository/build}
work=${2:-${TMPDIR:-/tmp}/vorlan-bench-new-flow}
tools=$repository/../shared/tools
program=$build/bench/viewer/bench_viewer_newflow

if [[ ! -x $program ]]; then
    echo "build the target bench_viewer_newflow in $build first" >&2
    exit 1
fi
mkdir -p "$work"
if [[ ! -f $work/dump/taxdmp.zip ]]; then
    "$tools/make-taxdump" "$work/dump" --zip
fi
if [[ ! -f $work/ids.txt ]]; then
    "$tools/make-taxids" "$work/dump/nodes.dmp" "$work/ids.txt" --reads 1000000
fi
mkdir -p "$work/ftp/pub/taxonomy" "$work/data" "$work/config"
cp "$work/dump/taxdmp.zip" "$work/ftp/pub/taxonomy/taxdmp.zip"
rm -f "$work/data/"*

# The server exits when its standard input closes, so it cannot outlive this script.
fifo=$work/ftp-port
rm -f "$fifo"
mkfifo "$fifo"
exec 3> >(/usr/bin/python3 "$repository/tests/support/ftp_server.py" "$work/ftp" > "$fifo")
server=$!
read -r word port < "$fifo"
rm -f "$fifo"
trap 'exec 3>&-; kill "$server" 2> /dev/null || true' EXIT
[[ $word == PORT ]] || { echo "the FTP server did not start" >&2; exit 1; }

echo "archive $(stat -c %s "$work/ftp/pub/taxonomy/taxdmp.zip") bytes," \
    "id list $(wc -l < "$work/ids.txt") lines, server port $port"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    VORLAN_TAXONOMY_FTP=ftp://127.0.0.1:$port \
    "$program" "$work/ids.txt" "$work/data"
