// The conversation contexts an AI agent works in, with their short and long labels.

export const AI_CONTEXTS = ["whatsapp", "chat_direct", "chat_channel", "chat_environment", "chat_external"] as const;

export type AiContext = (typeof AI_CONTEXTS)[number];

export const AI_CONTEXT_LABELS: Record<AiContext, { tab: string; long: string }> = {
  whatsapp: { tab: "WhatsApp", long: "WhatsApp" },
  chat_direct: { tab: "Direto", long: "Chat Direto" },
  chat_channel: { tab: "Canal", long: "Chat de Canal" },
  chat_environment: { tab: "Ambiente", long: "Chat de Ambiente" },
  chat_external: { tab: "Externo", long: "Chat Externo" },
};

export function isAiContext(value: unknown): value is AiContext {
  return typeof value === "string" && (AI_CONTEXTS as readonly string[]).includes(value);
}
