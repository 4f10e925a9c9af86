// The console's paged answers: `data`, `current_page`, `last_page` and `total`.

import { HttpError } from "./http.mjs";

const MAX_PER_PAGE = 500;

function positiveWhole(query, name, fallback) {
  const text = query.get(name);
  if (text === null || text === "") return fallback;
  const number = Number(text);
  if (!Number.isInteger(number) || number < 1) throw new HttpError(422, { message: `${name}: a whole number from 1` });
  return number;
}

/** The page the query's `page` and `per_page` ask for (at most 500 a page). */
export function pagedAnswer(records, query, defaultPerPage = 15) {
  const perPage = Math.min(positiveWhole(query, "per_page", defaultPerPage), MAX_PER_PAGE);
  const page = positiveWhole(query, "page", 1);
  const start = (page - 1) * perPage;
  return {
    data: records.slice(start, start + perPage),
    current_page: page,
    last_page: Math.max(1, Math.ceil(records.length / perPage)),
    total: records.length,
  };
}
