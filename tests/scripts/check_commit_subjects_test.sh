#!/usr/bin/env bash
# Runs scripts/check-commit-subjects.sh and the scripts/commit-msg hook on made-up
# repositories: subjects at and past 72 characters (counted in characters, not bytes),
# a subject that runs on into the body, merge commits, a base that is missing, not an
# ancestor or not in a shallow clone, and a message with git's comment lines.
#   bash tests/scripts/check_commit_subjects_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nothing of the user's or the system's git settings (signing, hooks, templates).
export HOME=$work GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Anna GIT_AUTHOR_EMAIL=anna@example.org
export GIT_COMMITTER_NAME=Anna GIT_COMMITTER_EMAIL=anna@example.org
export LC_ALL=C.UTF-8

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A repository holding the scripts under test, its base file naming its first commit.
new_repo() {
  local repo=$1
  git init -q -b main "$repo"
  mkdir "$repo/scripts"
  cp "$scripts/check-commit-subjects.sh" "$scripts/commit-msg" "$repo/scripts/"
  git -C "$repo" commit -q --allow-empty -m "Start the log"
  git -C "$repo" rev-parse HEAD > "$repo/scripts/commit-subject-base"
  git -C "$repo" add scripts
  git -C "$repo" commit -q -m "Check commit subjects from here on"
}

# expect STATUS PATTERN REPO: the check over REPO exits with STATUS (0 or 1) and prints
# a line matching PATTERN (a fixed string).
expect() {
  local want=$1 pattern=$2 repo=$3 got=0 output
  output=$(bash "$repo/scripts/check-commit-subjects.sh" 2>&1) || got=$?
  if [[ $got != "$want" ]]; then
    fail "$repo: exit $got, expected $want; output: $output"
  elif ! grep -qF -- "$pattern" <<< "$output"; then
    fail "$repo: no '$pattern' in: $output"
  fi
}

# Subjects of exactly 72 and 73 characters; the first with letters of two bytes.
s72="Ünïcödé in a subject of seventy-two characters, counted by its letters.."
s73="A subject of seventy-three characters, one more than a subject may have!!"
[[ ${#s72} == 72 && ${#s73} == 73 ]] || { echo "the test's own subjects are miscounted" >&2; exit 1; }
(($(printf '%s' "$s72" | wc -c) > 72)) || { echo "s72 should be longer than 72 bytes" >&2; exit 1; }

good=$work/good
new_repo "$good"
expect 0 "1 commit since" "$good"
git -C "$good" commit -q --allow-empty -m "$s72" -m "Why it changed, in a body that may be as long as it needs to be."
expect 0 "2 commits since" "$good"

# A merge with git's own subject is checked like any commit, and passes.
git -C "$good" switch -q -c side
git -C "$good" commit -q --allow-empty -m "Sort the day files by date"
git -C "$good" switch -q main
git -C "$good" commit -q --allow-empty -m "Name the output folder after the character"
git -C "$good" merge -q --no-edit side
[[ $(git -C "$good" log -1 --format=%s) == "Merge branch 'side'" ]] || fail "no merge commit"
expect 0 "5 commits since" "$good"

long=$work/long
new_repo "$long"
git -C "$long" commit -q --allow-empty -m "$s73"
git -C "$long" commit -q --allow-empty -m "$s72"
expect 1 "73 characters (at most 72): $s73" "$long"
expect 1 "subjects to reword: 1 of the 3" "$long"

# A long merge subject is not let through for being a merge.
merge=$work/merge
new_repo "$merge"
git -C "$merge" switch -q -c side
git -C "$merge" commit -q --allow-empty -m "Sort the day files by date"
git -C "$merge" switch -q main
git -C "$merge" commit -q --allow-empty -m "Name the output folder after the character"
git -C "$merge" merge -q --no-ff -m "Merge $s73" side
expect 1 "79 characters (at most 72): Merge $s73" "$merge"

runs_on=$work/runs-on
new_repo "$runs_on"
git -C "$runs_on" commit -q --allow-empty -F - <<< $'Sort the day files\nby date, as the archive wants them'
expect 1 "no blank line after the subject (18 characters): Sort the day files" "$runs_on"

# A full clone, as CI makes it, finds the base; a shallow one does not have it, says so
# and checks nothing, even of a long subject it holds.
git clone -q "file://$long" "$work/full-clone"
expect 1 "73 characters (at most 72)" "$work/full-clone"
git clone -q --depth 1 "file://$long" "$work/shallow-clone"
expect 0 "a shallow clone lacks it, so nothing is checked" "$work/shallow-clone"

# The base on a branch that HEAD does not contain.
stray=$work/stray
new_repo "$stray"
git -C "$stray" switch -q -c other
git -C "$stray" commit -q --allow-empty -m "Only on the other branch"
git -C "$stray" rev-parse HEAD > "$work/other-head"
git -C "$stray" switch -q main
cp "$work/other-head" "$stray/scripts/commit-subject-base"
expect 1 "is not an ancestor of HEAD" "$stray"
echo main > "$stray/scripts/commit-subject-base"
expect 1 "should hold one full commit hash, not 'main'" "$stray"
rm "$stray/scripts/commit-subject-base"
expect 1 "scripts/commit-subject-base is missing" "$stray"

# The hook, installed as CONTRIBUTING.md says, on messages as git hands them over.
hooked=$work/hooked
new_repo "$hooked"
(cd "$hooked" && ln -s ../../scripts/commit-msg .git/hooks/commit-msg)
# As the editor leaves the message (here cp of a file of ours over git's): git's comment
# lines right below the subject, and with git commit --verbose a diff below the
# scissors line; git drops both, and so does the hook.
comments="# Please enter the commit message for your changes. Lines starting with '#' will be ignored, and an empty message aborts the commit."
printf '\n%s\n%s\n\n%s\n' "$s72" "$comments" "A body." > "$work/edited"
if ! GIT_EDITOR="cp $work/edited" git -C "$hooked" commit -q --allow-empty; then
  fail "the hook refused a subject of 72 characters followed by comment lines"
fi
[[ $(git -C "$hooked" log -1 --format=%B) == "$s72"$'\n\nA body.' ]] \
  || fail "not the edited message: $(git -C "$hooked" log -1 --format=%B)"
printf '%s\n# ------------------------ >8 ------------------------\n%s\n' "$s72" \
  "diff --git a/log_Anna.txt b/log_Anna.txt" > "$work/edited"
if ! GIT_EDITOR="cp $work/edited" git -C "$hooked" commit -q --verbose --allow-empty; then
  fail "the hook refused a subject of 72 characters followed by the scissors line"
fi
[[ $(git -C "$hooked" log -1 --format=%B) == "$s72" ]] \
  || fail "not the edited message: $(git -C "$hooked" log -1 --format=%B)"
if output=$(git -C "$hooked" commit -q --allow-empty -m "$s73" 2>&1); then
  fail "the hook let a subject of 73 characters through"
elif ! grep -qF "73 characters (at most 72): $s73" <<< "$output"; then
  fail "the hook's refusal does not show the subject: $output"
fi
if output=$(git -C "$hooked" commit -q --allow-empty -F - <<< $'Sort the day files\nby date' 2>&1); then
  fail "the hook let a subject run on into the body"
fi
if ! git -C "$hooked" commit -q --allow-empty -m "fixup! $s72"; then
  fail "the hook refused a fixup of a subject that fits"
fi
expect 1 "79 characters (at most 72): fixup! $s72" "$hooked"

if ((failures > 0)); then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "every check passed"
