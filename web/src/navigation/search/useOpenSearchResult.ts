// Opening a search result where it lives: a card in its environment's board (or in place,
// for a private card, one without an environment, or one of the current environment), a
// chat or message in the chat, a note on its card's notes tab or on the notes page, an
// attachment on its card.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useContext } from "react";
import { useNavigate } from "react-router";
import { rememberTab } from "../../cards/rememberedTabs";
import { useTaskDetails } from "../../cards/TaskDetailsProvider";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { isCardAttachment, type SearchCard, type SearchChat, type SearchDocument, type SearchMessage, type SearchNote } from "./globalSearch";

export type SearchSelection =
  | { type: "card"; data: SearchCard }
  | { type: "chat"; data: SearchChat }
  | { type: "conversa"; data: SearchMessage }
  | { type: "nota"; data: SearchNote }
  | { type: "documento"; data: SearchDocument };

type CardTarget = Pick<SearchCard, "id" | "uuid" | "title" | "type" | "environment">;

const segment = (value: string | number) => encodeURIComponent(String(value));
const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b);

/** Opens the selection; the caller has closed the palette. */
export function useOpenSearchResult(enterpriseUuid: string): (selection: SearchSelection) => void {
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const environmentContext = useContext(EnvironmentContext);
  const { openTask, closeTask } = useTaskDetails();
  const root = `/c/${segment(enterpriseUuid)}`;

  const openCard = useCallback(
    (card: CardTarget, tab?: string) => {
      const given = card.type === "privado" ? null : card.environment;
      const key = card.uuid ?? String(card.id);
      const inPlace = () => openTask(key, card.title ?? undefined, undefined, false, tab ? { tab } : {});
      if (!given) return inPlace();
      const environments = enterpriseId === undefined ? [] : (queryClient.getQueryData<Environment[]>(queryKeys.environments(enterpriseId)) ?? []);
      const known = environments.find((environment) => sameId(environment.id, given.id) || sameId(environment.uuid, given.uuid));
      const current = environmentContext?.environment;
      const target = { id: known?.id ?? given.id, uuid: known?.uuid ?? given.uuid };
      if (current && (sameId(current.id, target.id) || sameId(current.uuid, target.uuid))) return inPlace();
      const place = target.uuid ?? target.id;
      if (place === undefined) return inPlace();
      if (known) void environmentContext?.handleEnvironmentChange(known);
      if (tab) rememberTab(key, tab);
      // The board opens its details from `task_id` with the card's uuid; `open_task` is the list view's key.
      const query = card.uuid ? `task_id=${segment(card.uuid)}` : `open_task=${segment(card.id)}`;
      void navigate(`${root}/e/${segment(place)}/k?${query}`);
    },
    [enterpriseId, queryClient, environmentContext, openTask, navigate, root],
  );

  return useCallback(
    (selection: SearchSelection) => {
      switch (selection.type) {
        case "card":
          return openCard(selection.data);
        case "chat":
          void closeTask();
          return void navigate(`${root}/chat/${segment(selection.data.id)}/messages`);
        case "conversa": {
          const chatId = selection.data.chat?.id;
          void closeTask();
          if (chatId === undefined) return;
          return void navigate(`${root}/chat/${segment(chatId)}/messages?jumpTo=${segment(selection.data.message_id)}`);
        }
        case "nota": {
          const note = selection.data;
          if (note.card) return openCard({ ...note.card, type: null }, "notes");
          void closeTask();
          const id = note.id ?? note.numeric_id;
          return void navigate(id === undefined || id === null ? `${root}/notes` : `${root}/notes?note=${segment(id)}`);
        }
        case "documento":
          if (isCardAttachment(selection.data) && selection.data.card) openCard(selection.data.card);
      }
    },
    [openCard, closeTask, navigate, root],
  );
}
