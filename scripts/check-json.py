#!/usr/bin/env python3
"""Checks JSON documents of dbmaint --json against docs/sds.schema.json.

Usage: check-json.py SCHEMA DOCUMENT...

Each document is parsed strictly (no duplicate member names, no NaN or
Infinity, UTF-8 only) and validated with a real JSON Schema validator; the
test script parses each again with a second parser (jq).
"""
import json
import sys

import jsonschema


def no_duplicates(pairs):
    names = [name for name, _ in pairs]
    if len(names) != len(set(names)):
        raise ValueError("a member name appears twice in one object")
    return dict(pairs)


def refuse_constant(name):
    raise ValueError("not JSON: " + name)


def main():
    schema_path, documents = sys.argv[1], sys.argv[2:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failed = 0
    for path in documents:
        with open(path, "rb") as f:
            raw = f.read()
        try:
            document = json.loads(raw.decode("utf-8", errors="strict"),
                                  object_pairs_hook=no_duplicates,
                                  parse_constant=refuse_constant)
        except ValueError as error:
            print(f"{path}: does not parse: {error}", file=sys.stderr)
            failed += 1
            continue
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
        for error in errors[:10]:
            print(f"{path}: {error.json_path}: {error.message[:300]}", file=sys.stderr)
        failed += bool(errors)
    if failed:
        print(f"{failed} of {len(documents)} documents fail the schema", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
