#!/bin/sh
# The slide sorter's window as qdrenderview draws it, against the golden picture: the grid,
# the selection frame, the fade symbol and the hidden slide's mark. A few pixels of text
# rendering may differ; a moved grid differs in thousands.
#   goldenrender.sh QDRENDERVIEW GOLDEN.png WORKDIR
set -u
if ! command -v compare >/dev/null 2>&1; then
    echo "ImageMagick's compare is missing: install imagemagick" >&2
    exit 1
fi
out="$3/sorter-rendered.png"
"$1" "$out" sorter 1024 768 >/dev/null || { echo "qdrenderview failed" >&2; exit 1; }
differing=$(compare -metric AE "$2" "$out" null: 2>&1)
case "$differing" in
'' | *[!0-9]*)
    echo "compare could not compare the pictures: $differing" >&2
    exit 1
    ;;
esac
echo "$differing pixels differ from $2"
[ "$differing" -le 200 ]
