#!/usr/bin/env bash
# Checks the subjects of commit messages: each says what changed in at most 72
# characters, on one line, with a blank line before any body. Prints each offending
# subject with its length and fails.
#   bash scripts/check-commit-subjects.sh
#       the commits in BASE..HEAD, BASE being the commit named in
#       scripts/commit-subject-base (CI runs this; it needs the full history)
#   bash scripts/check-commit-subjects.sh --message-file FILE
#       one message as git hands it to the commit-msg hook (scripts/commit-msg)
set -euo pipefail
if [[ ${1:-} == --message-file ]]; then
  [[ $# -eq 2 ]] || { echo "usage: $0 [--message-file FILE]" >&2; exit 2; }
  message_file=$(realpath "$2")
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--message-file FILE]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
# Lengths in characters, not bytes.
export LC_ALL=C.UTF-8
max=72

# check_message WHAT: reads one message on standard input, prints each fault of its
# subject, naming WHAT, and returns 1 when there is one.
check_message() {
  local what=$1 subject="" second="" status=0
  IFS= read -r subject || true
  IFS= read -r second || true
  if [[ -z $subject ]]; then
    echo "$what: the subject is empty" >&2
    return 1
  fi
  if ((${#subject} > max)); then
    echo "$what: ${#subject} characters (at most $max): $subject" >&2
    status=1
  fi
  if [[ -n $second ]]; then
    echo "$what: no blank line after the subject (${#subject} characters): $subject" >&2
    status=1
  fi
  return $status
}

if [[ -n ${message_file:-} ]]; then
  # As git will store it: nothing from the scissors line on, no comment lines, no
  # blanks at the ends of lines and no blank lines before the subject.
  comment=$(git config core.commentChar || true)
  [[ -n $comment && $comment != auto ]] || comment='#'
  message=$(awk -v c="$comment" '
      index($0, c " ------------------------ >8 ------------------------") == 1 { exit }
      index($0, c) == 1 { next }
      { sub(/[ \t\r]+$/, ""); print }' "$message_file" | sed -e '/./,$!d')
  # git commit --fixup and --squash put a prefix before a subject that fits; such a
  # commit is folded into its target before it is merged (CI checks what is merged).
  if [[ $message =~ ^(fixup|squash|amend)!\  ]]; then exit 0; fi
  if ! check_message "commit message" <<< "$message"; then
    echo "Write a subject of at most $max characters that says what changed, then a blank" \
         "line and the why; the message is kept in $message_file." >&2
    exit 1
  fi
  exit 0
fi

base_file=scripts/commit-subject-base
if [[ ! -f $base_file ]]; then
  echo "check-commit-subjects: $base_file is missing; it names the commit the check starts after" >&2
  exit 1
fi
base=$(tr -d '[:space:]' < "$base_file")
if ! [[ $base =~ ^[0-9a-f]{40}$ ]]; then
  echo "check-commit-subjects: $base_file should hold one full commit hash, not '$base'" >&2
  exit 1
fi
if ! git cat-file -e "$base^{commit}" 2> /dev/null; then
  # A shallow clone cannot tell which of its commits came after the base: it says so and
  # checks nothing, rather than failing a build for the history it was not given.
  if [[ $(git rev-parse --is-shallow-repository) == true ]]; then
    echo "check-commit-subjects: the base commit $base ($base_file) is not in this clone;" \
         "a shallow clone lacks it, so nothing is checked: clone the whole history, or" \
         "git fetch --unshallow" >&2
    exit 0
  fi
  echo "check-commit-subjects: the base commit $base ($base_file) is not in this clone" >&2
  exit 1
fi
if ! git merge-base --is-ancestor "$base" HEAD; then
  echo "check-commit-subjects: the base commit $base ($base_file) is not an ancestor of HEAD" >&2
  exit 1
fi

checked=0
faults=0
while IFS= read -r commit; do
  checked=$((checked + 1))
  message=$(git show -s --format=%B "$commit")
  if ! check_message "$(git rev-parse --short "$commit")" <<< "$message"; then
    faults=$((faults + 1))
  fi
done < <(git rev-list --reverse "$base..HEAD")

if ((faults > 0)); then
  echo "check-commit-subjects: subjects to reword: $faults of the $checked since ${base:0:12}" \
       "(CONTRIBUTING.md, Commit messages); git rebase -i $base rewords them" >&2
  exit 1
fi
commits=commits
if ((checked == 1)); then commits=commit; fi
echo "check-commit-subjects: $checked $commits since ${base:0:12}, every subject within $max characters"
