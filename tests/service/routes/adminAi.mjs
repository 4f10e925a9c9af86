// The console's global AI prompts: one base prompt per conversation context, kept in the
// state's `aiSettings` (fixture field `ai_settings`: { context, base_prompt } rows). A context
// outside the five is refused with 422, on reading and on saving.

import { HttpError } from "../lib/http.mjs";
import { forStaff } from "./admin.mjs";

export const AI_CONTEXTS = ["whatsapp", "chat_direct", "chat_channel", "chat_environment", "chat_external"];

function requireContext(context) {
  if (!AI_CONTEXTS.includes(context)) throw new HttpError(422, { message: `context: one of ${AI_CONTEXTS.join(", ")}` });
  return context;
}

const settingRow = (context, basePrompt) => ({ context, base_prompt: basePrompt });

export function loadAiSettings(state, rows = []) {
  for (const row of rows) state.aiSettings.set(requireContext(row.context), String(row.base_prompt ?? ""));
}

export function adminAiRoutes(router) {
  router.get(
    "/admin/ai/settings",
    forStaff(({ state, query }) => {
      const asked = query.get("context");
      if (asked !== null) requireContext(asked);
      const rows = [...state.aiSettings].filter(([context]) => asked === null || context === asked);
      return { status: 200, body: { data: rows.map(([context, basePrompt]) => settingRow(context, basePrompt)) } };
    }),
  );

  router.patch(
    "/admin/ai/settings/:context",
    forStaff(({ state, params, body }) => {
      const context = requireContext(params.context);
      if (typeof body?.base_prompt !== "string") throw new HttpError(422, { message: "base_prompt: a text" });
      state.aiSettings.set(context, body.base_prompt);
      return { status: 200, body: { data: settingRow(context, body.base_prompt) } };
    }),
  );
}
