# Sourced by the check scripts. system_python MODULE... prints the first
# python3 that imports every module named: Debian's checkers belong to the
# system's python3, and another python3 found first on the PATH may lack them.
system_python() {
  local candidate imports
  imports=$(printf 'import %s;' "$@")
  for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c "$imports" 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
