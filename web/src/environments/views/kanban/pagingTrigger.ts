// When a column's scroll asks for its next page: no drag, no inline card at the bottom, a
// next page there and not being fetched, a card count other than at the last trigger, and
// the view at 60 % of the list or within 800 px of its end.

export interface PagingSituation {
  dragging: boolean;
  inlineCardAtBottom: boolean;
  hasNextPage: boolean;
  fetchingNextPage: boolean;
  cardCount: number;
  countAtLastTrigger: number | null;
  scrollTop: number;
  clientHeight: number;
  scrollHeight: number;
}

const SHARE = 0.6;
const DISTANCE_PX = 800;

export function shouldLoadNextPage(situation: PagingSituation): boolean {
  const { scrollTop, clientHeight, scrollHeight } = situation;
  if (situation.dragging || situation.inlineCardAtBottom || !situation.hasNextPage || situation.fetchingNextPage) return false;
  if (situation.cardCount === situation.countAtLastTrigger) return false;
  const seen = scrollHeight > 0 ? (scrollTop + clientHeight) / scrollHeight : 1;
  return seen >= SHARE || scrollHeight - (scrollTop + clientHeight) <= DISTANCE_PX;
}
