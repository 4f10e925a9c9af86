// The queued card delete: to the trash, or for good with `destroy`; a card already gone is done.

import { deleteCard } from "../cardApi";
import { ignoring, type Send } from "../data/cardSend";

export const DELETE_SENDS: Record<string, Send> = {
  delete: async (payload, cardId) => {
    const id = await cardId();
    return ignoring([404], () => deleteCard(id, payload.destroy === true));
  },
};
