// A poll field's results on one card: each option's votes and voters, the user's own vote
// and whether the poll is anonymous (unless `anonymous` is false).

import { queryOptions } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { isRecord } from "../../kit/isRecord";

export interface PollOptionResult {
  option_select_id: number;
  votes: number;
  voters: { user_id: number; name?: string; photo?: string | null }[];
}

export interface PollResults {
  options: PollOptionResult[];
  myVote: number[];
  anonymous: boolean;
}


export const pollResultsKey = (fieldId: number | string, cardId: number | string) => ["poll-results", String(fieldId), String(cardId)] as const;

export function readPollResults(answer: unknown): PollResults {
  const fields = isRecord(answer) && isRecord(answer.data) ? answer.data : isRecord(answer) ? answer : {};
  const options = (Array.isArray(fields.options) ? fields.options : []).filter(isRecord).map((option) => ({
    option_select_id: Number(option.option_select_id),
    votes: Number(option.votes) || 0,
    voters: (Array.isArray(option.voters) ? option.voters : []) as PollOptionResult["voters"],
  }));
  const mine = isRecord(fields.my_vote) && Array.isArray(fields.my_vote.option_select_ids) ? fields.my_vote.option_select_ids.map(Number) : [];
  return { options, myVote: mine, anonymous: fields.anonymous !== false };
}

export const pollResultsQuery = (fieldId: number | string, cardId: number | string) =>
  queryOptions({
    queryKey: pollResultsKey(fieldId, cardId),
    queryFn: async () => readPollResults((await apiClient.get(apiPath`/inputs/poll/${fieldId}/results`, { params: { card_id: cardId } })).data),
  });
