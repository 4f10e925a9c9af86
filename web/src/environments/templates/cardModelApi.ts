// The task templates of an environment: creating one from a card.

import { apiClient } from "../../core/http/clients";

export interface NewCardModel {
  card_id: number;
  environment_id: number;
  name: string;
}

/** POST /card-models; answers the template. */
export async function createCardModel(model: NewCardModel): Promise<unknown> {
  return (await apiClient.post<{ data?: unknown }>("/card-models", model)).data?.data;
}
