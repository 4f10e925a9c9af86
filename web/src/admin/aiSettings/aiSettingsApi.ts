// The global base prompt per AI context: read as one list, saved one context at a time.

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import type { AiContext } from "../../whatsapp/aiContexts";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import { listOf } from "../shared/listAnswer";

export interface AiSetting {
  context: string;
  base_prompt: string | null;
}

export const AI_SETTINGS_KEY = [ADMIN_QUERY_ROOT, "ai-agent-settings"] as const;

export function aiSettingsQuery() {
  return queryOptions({
    queryKey: AI_SETTINGS_KEY,
    queryFn: () => adminHttpClient.get<unknown>("/admin/ai/settings").then((answer) => listOf<AiSetting>(answer.data)),
    staleTime: 30_000,
  });
}

/** The stored prompt of a context; empty when it has no row. */
export function storedPrompt(settings: readonly AiSetting[], context: AiContext): string {
  return settings.find((setting) => setting.context === context)?.base_prompt ?? "";
}

export async function saveBasePrompt(queryClient: QueryClient, context: AiContext, basePrompt: string): Promise<void> {
  await adminHttpClient.patch(`/admin/ai/settings/${context}`, { base_prompt: basePrompt });
  await queryClient.invalidateQueries({ queryKey: AI_SETTINGS_KEY });
}
