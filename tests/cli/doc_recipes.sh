# What the tests of the recipes in docs/distributed.md share: each script sets
# $cli and $doc, leaves the small search's arguments in "$@" and sources this
# file after common.sh. Puts varnok-cli on PATH as an installed program is,
# keeps GNU parallel's files in the scratch folder, and leaves the small
# search's whole list in $scratch/whole.
small="$*"
mkdir "$scratch/bin"
ln -s "$(realpath "$cli")" "$scratch/bin/varnok-cli"
export PATH="$scratch/bin:$PATH" PARALLEL_HOME="$scratch/parallel"

run_cli --all "$@"
expect_status 0 "varnok-cli --all $small"
cp "$out" "$scratch/whole"

# The fenced block after the line <!-- recipe: NAME -->, the doc's search
# replaced by the small one; given PARTS, the doc's count of parts too (its
# N=... and a job array's --array=1-...).
recipe() {  # name [parts]
  local parts=${2:+"; s/^N=[0-9]+\$/N=$2/; s/^(#SBATCH --array=1-)[0-9]+\$/\\1$2/"}
  awk -v marker="<!-- recipe: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$doc" | sed -E "s/--base 1[0-9]/$small/g$parts"
}

expect_merged() {  # list file, recipe
  expect_file "$1" "$scratch/whole" "the merge of the $2 recipe"
}

in_folder() {  # folder, command...
  mkdir -p "$1"
  (cd "$1" && "${@:2}")
}
