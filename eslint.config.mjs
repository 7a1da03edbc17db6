// The linter's rules for the web front end and its tests' scripts (run by tests/web/lint.sh).
import js from "@eslint/js";
import globals from "globals";

export default [
    js.configs.recommended,
    {
        files: ["web/*.js"],
        languageOptions: { sourceType: "module", globals: { ...globals.browser } },
    },
    {
        // Emscripten's pre-js files: run inside the generated module, with its names in scope.
        files: ["web/modules/*.js"],
        languageOptions: {
            sourceType: "script",
            globals: {
                ...globals.browser,
                Module: "writable",
                FS: "readonly",
                PROXYFS: "readonly",
                ERRNO_CODES: "readonly",
            },
        },
    },
    {
        files: ["tests/web/*.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.node } },
    },
    { rules: { "no-unused-vars": ["error", { args: "none" }] } },
];
