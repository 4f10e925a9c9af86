// Query keys of the WhatsApp inbox that other parts of the page read or patch.

import { keyId, type KeyId } from "../core/query/queryKeys";

export const whatsappKeys = {
  all: () => ["whatsapp"] as const,
  contacts: () => ["whatsapp", "contacts"] as const,
  numbers: () => ["whatsapp", "numbers"] as const,
  cardMessages: (cardId?: KeyId) => (cardId === undefined ? ["whatsapp", "card-messages"] : ["whatsapp", "card-messages", keyId(cardId)]),
  environment: () => ["whatsapp", "environment"] as const,
  cardWpStatus: (cardId: KeyId) => ["cardWpStatus", keyId(cardId)] as const,
};
