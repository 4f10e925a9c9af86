// The user's layout of task details in environments, kept by the server.

import { apiClient } from "../../core/http/clients";
import type { CardPanelSize } from "../../core/currentEnvironment/environment";

/** PUT /environment/preferences {card_painel_size}. */
export async function saveEnvironmentPanelSize(size: CardPanelSize): Promise<void> {
  await apiClient.put("/environment/preferences", { card_painel_size: size });
}
